#include "meta/ChampionsLeagueHelper.h"
