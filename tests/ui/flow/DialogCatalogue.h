// Every dialog and page of the game as a player meets them, with how each opens, what its
// root object is called, how it closes and what the back key (Escape) does on it: closes it,
// or nothing where its page or popup keeps the key from the dialogs under it. The layout and
// back-key tests walk this list in the map scene and in a level.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui_flow_test {

enum class BackKey {
    Closes,     // Escape answers the dialog like its cancel or close button
    Disabled,   // the page or popup keeps the back key: nothing happens
    Untested,   // a banner or a dialog whose back-key answer leaves the scene (checked elsewhere)
};

struct CatalogueEntry {
    std::string name;        // what the test calls it
    std::string root;        // the object that shows it
    BackKey back = BackKey::Closes;
    // Opens it; the dialog manager of the scene is up.
    std::function<void()> open;
    // A button (path under the root) that closes it when Escape does not; empty: cancel.
    std::string closeButton;
    // Paths (prefixes under the root) whose texts may stand under a picture on purpose.
    std::vector<std::string> coverAllowed;
    // Opens only while its offer runs in the player's state (it is skipped, and says so,
    // when it does not open).
    bool whileOffered = false;
};

// The map scene's dialogs and pages for a player who has won `won` levels.
std::vector<CatalogueEntry> MapCatalogue();
// The level scene's dialogs (level 4 in play).
std::vector<CatalogueEntry> LevelCatalogue();
// The map with a player who has won 40 levels, with one timed event of each kind running and
// stars in the chest, so that every event's popup has something to show.
void PrepareRichPlayer();

}  // namespace ui_flow_test
