/*
 * Builds the items of the animation queue and decides whether an item's wait duration is served
 * before it plays. Items with a routine go through Make; the blocking ones extend the one-argument
 * CreateBlockingAnimation with a callback, a kind or a name. Fields a factory call leaves alone
 * keep their defaults, kind None and priority Stop among them, and the queue's consumers act on
 * those.
 */
#include "ui/AnimationItem.h"

namespace tamrik {

bool AnimationItem::ShouldWait(const AnimationItem* next) const {
    // Tested ahead of ForceWait, so even a forced item does not wait at the end of the queue.
    // Score before Swap waits, Score before Score does not, None before Score does.
    if (!next || next->Type == AnimationItemType::None) return false;
    if (ForceWait) return true;
    return next->Type != Type || Type == AnimationItemType::None;
}

namespace {
AnimationItem::Ptr Make(AnimationItemPriority priority, const std::string& name, engine::Routine routine) {
    auto item = std::make_shared<AnimationItem>();
    item->Priority = priority;
    item->Name = name;
    item->SetRoutine(std::move(routine));
    return item;
}
}  // namespace

AnimationItem::Ptr AnimationItemFactory::CreateEmptyAnimation() { return std::make_shared<AnimationItem>(); }

AnimationItem::Ptr AnimationItemFactory::CreateBlockingAnimation(float waitDuration) {
    auto item = std::make_shared<AnimationItem>();
    item->WaitDuration = waitDuration;
    return item;
}

AnimationItem::Ptr AnimationItemFactory::CreateBlockingAnimation(float waitDuration, std::function<void()> ended) {
    auto item = CreateBlockingAnimation(waitDuration);
    // An empty function is left out, because invoking an empty std::function throws.
    if (ended) item->OnAnimationEnded.Add(std::move(ended));
    return item;
}

AnimationItem::Ptr AnimationItemFactory::CreateBlockingAnimation(float waitDuration, AnimationItemType type) {
    auto item = CreateBlockingAnimation(waitDuration);
    item->Type = type;
    return item;
}

AnimationItem::Ptr AnimationItemFactory::CreateBlockingAnimationWithName(const std::string& name, float waitDuration,
                                                                         std::function<void()> ended, bool forceWait) {
    auto item = CreateBlockingAnimation(waitDuration, std::move(ended));
    // With a name and the default Stop priority the item is tracked and stops a running animation
    // of that name, although it has no routine itself.
    item->Name = name;
    item->ForceWait = forceWait;
    return item;
}

AnimationItem::Ptr AnimationItemFactory::CreateStopBasedAnimation(const std::string& name, engine::Routine routine) {
    return Make(AnimationItemPriority::Stop, name, std::move(routine));
}

AnimationItem::Ptr AnimationItemFactory::CreateStopBasedAnimationWithType(const std::string& name,
                                                                          engine::Routine routine,
                                                                          AnimationItemType type) {
    auto item = Make(AnimationItemPriority::Stop, name, std::move(routine));
    item->Type = type;
    return item;
}

AnimationItem::Ptr AnimationItemFactory::CreateWaitAllAnimation(const std::string& name, engine::Routine routine) {
    return Make(AnimationItemPriority::WaitAll, name, std::move(routine));
}

AnimationItem::Ptr AnimationItemFactory::CreateIgnorableAnimation(const std::string& name, engine::Routine routine) {
    return Make(AnimationItemPriority::Ignore, name, std::move(routine));
}

AnimationItem::Ptr AnimationItemFactory::CreateDynamicBlockingAnimation(const std::string& name) {
    // The routine stays empty because the consumers raise this priority's events themselves. The
    // name must not be empty, or PlayAtOnce takes the item before its priority is read.
    return Make(AnimationItemPriority::Dynamic, name, engine::Routine());
}

}  // namespace tamrik
