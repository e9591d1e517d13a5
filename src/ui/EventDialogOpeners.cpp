// The league and tournament popups: the installed opener when the layer that owns them put one
// in, else their placeholder.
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
    OpenPlaceholder("LeagueInfo", "LeagueInfoDialog", "leagueInfoDialog", done, done, false);
}

void DialogManager::ShowLeagueListingDialog(std::function<void()> done, bool flag) {
    if (leagueListingOpener) {
        asked.push_back("LeagueListing");
        leagueListingOpener(*this, std::move(done), flag);
        return;
    }
    OpenPlaceholder("LeagueListing", "LeagueListingDialog", "tournamentListingDialog", done, done, false);
}

void DialogManager::ShowTournamentListingDialog(std::function<void()> done) {
    if (tournamentListingOpener) {
        asked.push_back("TournamentListing");
        tournamentListingOpener(*this, std::move(done));
        return;
    }
    OpenPlaceholder("TournamentListing", "TournamentListingDialog", "tournamentListingDialog", done, done, false);
}

void DialogManager::ShowTournamentInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (tournamentInfoOpener) {
        asked.push_back("TournamentInfo");
        tournamentInfoOpener(*this, std::move(ok), std::move(cancel));
        return;
    }
    OpenPlaceholder("TournamentInfo", "TournamentInfoDialog", "tournamentInfoDialog", std::move(ok), std::move(cancel),
                    true);
}

}  // namespace tamrik
