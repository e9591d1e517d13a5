// The inbox rows' pictures, drawn in code under the names the inbox dialog asks for: the star
// chest, the treasure chest, the fortune wheel and the daily bonus gift beside a free life,
// the envelope of a life request, a sender without a picture, and the rows' selected and
// not-selected backgrounds. The life itself is the shared item picture.
#pragma once

namespace tamrik {

class InboxArt {
public:
    // Safe to call more than once.
    static void Register();
};

}  // namespace tamrik
