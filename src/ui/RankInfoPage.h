// The full-screen page that explains the league ranks: a tall scrolled picture with one band
// per rank and a bottom area of controls, faded in over the screen and closed by its close
// button or the back key. It can open scrolled to a rank with the bottom area lowered, ready
// for a rank-up sequence that other code runs after FadeInComplete (and that then enables
// input); the page itself starts no such sequence.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class CanvasScaler;
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

namespace tamrik {

class DialogManager;

class RankInfoPage : public engine::Component {
public:
    static constexpr float firstRowOffset = 630;
    static constexpr float rowSpacing = 800;
    static constexpr int kRankCount = 6;
    static constexpr float kFadeSeconds = 0.2f;

    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    engine::Ref<engine::ui::CanvasScaler> CanvasScaler;
    engine::Ref<engine::ui::Canvas> Canvas;
    engine::Ref<engine::ui::RectTransform> ContentRect;
    engine::Ref<engine::ui::RectTransform> Background;
    engine::Ref<engine::ui::RectTransform> BottomArea;
    engine::Ref<engine::ui::ScrollRect> ScrollRect;

    engine::Event<> FadeInComplete;
    engine::Event<> FadeOutStart;

    static RankInfoPage* Create();
    // Opens the page over the given dialog manager's scene; `rankToAnimate` above 1 opens it
    // scrolled to that rank for a rank-up.
    static RankInfoPage* Show(DialogManager* manager, int rankToAnimate);

    void ArrangePopup(int rankToAnimate, DialogManager* manager, engine::Camera* camera);
    void OnCloseClicked();
    // Slides the bottom area back up (for the rank-up sequence).
    void SlideBottomAreaIn();
    // What runs once the page has gone.
    std::function<void()> onClosed;

    // Content y that shows row `row`, kept inside the content.
    static float ScrollTarget(int row, float canvasHeight, float contentHeight);
    // The background's size for a screen: the long side stands for 1280 (portrait, 720 wide)
    // or 1700 (landscape, turned a quarter).
    static engine::Vector2 BackgroundSize(float screenWidth, float screenHeight, bool portrait);

    bool acceptsInput() const;
    bool closing() const { return m_closing; }
    int rankToAnimate() const { return m_rank; }

    void Update() override;
    void OnDestroy() override;

private:
    void ArrangeForOrientation();
    engine::Routine CloseRoutine();
    DialogManager* m_manager = nullptr;
    engine::Camera* m_camera = nullptr;
    bool m_isPortrait = true;
    int m_rank = 0;
    bool m_holdsBackKey = false;
    bool m_closing = false;
};

}  // namespace tamrik
