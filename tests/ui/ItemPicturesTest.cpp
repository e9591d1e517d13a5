// The pictures the dialogs show for items: each item type its own drawn picture, taken before
// the scene library's lookup, which gives every kind of life one heart and a coin to the rest.
#include "DialogTest.h"
#include "content/art/ItemArt.h"
#include "engine/render/Sprite.h"
#include "ui/SharedImageLibrary.h"

#include <set>

namespace dialogs_test {

TEST_F(DialogTest, EveryItemTypeShowsItsOwnDrawnPictureInEveryDialog) {
    using T = InventoryItemType;
    const T types[] = {T::ZorbelBall, T::ZorbelFire,    T::ZorbelTwister, T::StartBomb, T::StartRocket,
                       T::Coins,      T::Life,          T::UnlimitedLife, T::Stars};
    std::set<engine::Sprite*> seen;
    for (T type : types) {
        SCOPED_TRACE(InventoryItemTypeName(type));
        const engine::SpritePtr picture = SharedImageLibrary::ItemPicture(type);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture.get(), engine::Sprites::TryLoad(ItemArt::SpriteName(type)).get()) << "the item's own drawn picture";
        seen.insert(picture.get());
    }
    EXPECT_EQ(seen.size(), std::size(types)) << "two item types share a picture (a thunder ball drawn as a bomb)";
    ASSERT_NE(SharedImageLibrary::Instance(), nullptr) << "the scene's library was there to be asked first";
}

}  // namespace dialogs_test
