#include "core/FastLocalize.h"

#include <stdexcept>

#include "core/Format.h"
#include "core/LogManager.h"
#include "core/WLocalization.h"
#include "engine/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"

namespace tamrik {

std::string FastLocalize::LocalizedText() const {
    std::string text = WLocalization::Get(Term, false);
    if (Params.empty()) return text;
    std::vector<FormatArg> args(Params.begin(), Params.end());
    try {
        return FormatWith(text, args);
    } catch (const std::invalid_argument& e) {
        LogManager::Error(LogTags::Common, "Text {0} does not fit its parameters: {1}", Term, e.what());
        return text;
    }
}

void FastLocalize::Awake() {
    if (Term.empty()) return;
    const std::string text = LocalizedText();
    for (engine::ui::Text* label : gameObject()->GetComponents<engine::ui::Text>()) label->setText(text);
    for (engine::TextRenderer* label : gameObject()->GetComponents<engine::TextRenderer>()) label->setText(text);
}

}  // namespace tamrik
