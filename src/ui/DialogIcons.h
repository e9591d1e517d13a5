// The pictures at the head of the small confirm dialogs, drawn in code: a round badge in the
// dialog's colour with a white sign on it (a letter sent, an account linked, a link broken,
// no signal, a server that did not answer), and a small corner badge (a tick or a cross) on
// the ones that tell how something ended.
#pragma once

namespace tamrik {

class DialogIcons {
public:
    static constexpr const char* kMailSent = "UI/Dialog/MailSent";
    static constexpr const char* kLinked = "UI/Dialog/Linked";
    static constexpr const char* kUnlink = "UI/Dialog/Unlink";
    static constexpr const char* kUnlinked = "UI/Dialog/Unlinked";
    static constexpr const char* kLinkFailed = "UI/Dialog/LinkFailed";
    static constexpr const char* kNoSignal = "UI/Dialog/NoSignal";
    static constexpr const char* kServerError = "UI/Dialog/ServerError";
    static constexpr const char* kBoosters = "UI/Dialog/Boosters";

    // Safe to call more than once.
    static void Register();
};

}  // namespace tamrik
