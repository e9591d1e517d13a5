// The league and tournament popups: the openers the layer that owns them installs.
#include "core/LogManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

void DialogManager::ShowLeagueInfoDialog(std::function<void()> done) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show League Info: ");
    if (leagueInfoOpener) {
        asked.push_back("LeagueInfo");
        leagueInfoOpener(*this, std::move(done));
        return;
    }
    NoOpener("LeagueInfo", done);
}

void DialogManager::ShowLeagueListingDialog(std::function<void()> done, bool flag) {
    if (leagueListingOpener) {
        asked.push_back("LeagueListing");
        leagueListingOpener(*this, std::move(done), flag);
        return;
    }
    NoOpener("LeagueListing", done);
}

void DialogManager::ShowTournamentListingDialog(std::function<void()> done) {
    if (tournamentListingOpener) {
        asked.push_back("TournamentListing");
        tournamentListingOpener(*this, std::move(done));
        return;
    }
    NoOpener("TournamentListing", done);
}

void DialogManager::ShowTournamentInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (tournamentInfoOpener) {
        asked.push_back("TournamentInfo");
        tournamentInfoOpener(*this, std::move(ok), std::move(cancel));
        return;
    }
    NoOpener("TournamentInfo", cancel);
}

}  // namespace tamrik
