// How often one tag may sound: Multiple has no limit, Single waits until the tag's last accepted
// play has had its clip's length, Frame allows one play per frame.
#pragma once

namespace tamrik {

enum class PlayMode : int { Multiple = 0, Single = 1, Frame = 2 };

}  // namespace tamrik
