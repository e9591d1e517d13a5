// Fonts by resource name: "Fonts/Latin" (and "Fonts/LatinBold"), "Fonts/CJK", or a font file
// under resources/. A font file placed under resources/ with one of the built-in names
// replaces the system font. Faces are opened per pixel size on first use (starting SDL_ttf
// then), so nothing is opened in runs that never draw or measure text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font {
public:
    static constexpr const char* kLatin = "Fonts/Latin";
    static constexpr const char* kLatinBold = "Fonts/LatinBold";
    static constexpr const char* kCJK = "Fonts/CJK";

    // The font under a name; unknown names fall back to the Latin font (logged once).
    static std::shared_ptr<Font> Load(const std::string& name);
    // The font used for characters the chosen font lacks.
    static std::shared_ptr<Font> Fallback(const Font& primary);

    const std::string& name() const { return m_name; }
    const std::string& file() const { return m_file; }
    // The face at a pixel size, bold through the bold file when there is one. Null when the
    // font cannot be opened.
    TTF_Font* Face(int pixelSize, bool bold);
    // Whether the bold face is a real bold design (else it is emboldened).
    bool hasBoldFile() const { return !m_boldFile.empty(); }
    bool HasGlyph(uint32_t codepoint);

    // Starts SDL_ttf when needed; false (logged once) when it cannot start.
    static bool EnsureTtf();
    // Closes every face (tests, shutdown).
    static void CloseAll();

    Font(std::string name, std::string file, std::string boldFile);

private:
    std::string m_name;
    std::string m_file;
    std::string m_boldFile;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
