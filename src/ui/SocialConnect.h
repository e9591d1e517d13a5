// The social network as the settings and inbox reach it: whether an account is connected,
// and the connect and disconnect flows. The plain link answers for a build without the
// social network: the account state stored for the player, and a connect that reports the
// network is not available. The social network's own link is installed at start-up.
#pragma once

#include <functional>
#include <string>

#include "engine/StaticState.h"

namespace tamrik {

class DialogManager;

class ISocialConnect {
public:
    virtual ~ISocialConnect() = default;
    virtual bool IsConnected();
    // Starts connecting; `done` gets whether an account is connected afterwards. With
    // `successPopup` the flow shows its success popup.
    virtual void StartLogin(const std::string& source, bool successPopup, std::function<void(bool)> done,
                            DialogManager* dialogs);
    virtual void StartLogout(DialogManager* dialogs);
};

class SocialConnect {
public:
    static ISocialConnect& Get();
    // Installs a link (null puts the plain one back). The caller keeps ownership.
    static void Set(ISocialConnect* link);
    static void ResetStatics();
};

TAMRIK_RESET_STATICS(SocialConnect);

}  // namespace tamrik
