// Puts the localized text of `Term` (filled with `Params` when there are any) into every text
// component of its own object when it is created: interface texts and world labels.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace tamrik {

class FastLocalize : public engine::Component {
public:
    FastLocalize() = default;
    explicit FastLocalize(std::string term, std::vector<std::string> params = {})
        : Term(std::move(term)), Params(std::move(params)) {}

    std::string Term;
    std::vector<std::string> Params;

    void Awake() override;
    // The text of Term, not capitalized, used as a format for Params when there are any.
    std::string LocalizedText() const;
};

}  // namespace tamrik
