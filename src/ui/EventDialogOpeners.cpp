// The league and tournament popups, opened through the meta link.
#include "core/LogManager.h"
#include "ui/DialogManager.h"

namespace tamrik {

// `done` is moved into the meta link, which is then responsible for it. The name goes into `asked`
// before the opener runs, so it is already there if the opener reads the list.
void DialogManager::ShowLeagueInfoDialog(std::function<void()> done) {
    LogManager::Debug(LogTags::TOURNAMENT, "DialogManager > Show League Info: ");
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        asked.push_back("LeagueInfo");
        meta->OpenLeagueInfo(*this, std::move(done));
        return;
    }
    // Reached only without a meta link, so `done` has not been moved from and is still usable.
    NoOpener("LeagueInfo", done);
}

// `flag` is just forwarded; the fallback has no use for it.
void DialogManager::ShowLeagueListingDialog(std::function<void()> done, bool flag) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        asked.push_back("LeagueListing");
        meta->OpenLeagueListing(*this, std::move(done), flag);
        return;
    }
    NoOpener("LeagueListing", done);
}

void DialogManager::ShowTournamentListingDialog(std::function<void()> done) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        asked.push_back("TournamentListing");
        meta->OpenTournamentListing(*this, std::move(done));
        return;
    }
    NoOpener("TournamentListing", done);
}

void DialogManager::ShowTournamentInfoDialog(std::function<void()> ok, std::function<void()> cancel) {
    if (IDialogMeta* meta = DialogLinks::Meta()) {
        asked.push_back("TournamentInfo");
        meta->OpenTournamentInfo(*this, std::move(ok), std::move(cancel));
        return;
    }
    // With nobody to open the popup, the fallback gets `cancel`, and `ok` is dropped uncalled.
    NoOpener("TournamentInfo", cancel);
}

}  // namespace tamrik
