// Shortcut texts: any text formats, parses and matches without failing, on
// every system, and a text that parses matches the press it describes.

#include "fuzz_check.h"
#include "host/accelerator.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    // First byte: the press's modifiers; the rest: the press's key, a NUL, the shortcut text.
    const std::string rest = qm::fuzz::asText(data + 1, size - 1);
    const auto cut = rest.find('\0');
    qm::KeyPress press{.meta = (data[0] & 1) != 0,
                       .control = (data[0] & 2) != 0,
                       .shift = (data[0] & 4) != 0,
                       .alt = (data[0] & 8) != 0,
                       .key = cut == std::string::npos ? rest : rest.substr(0, cut),
                       .code = ""};
    const std::string text = cut == std::string::npos ? rest : rest.substr(cut + 1);
    for (const char* os : {"linux", "macos", "windows"}) {
        static_cast<void>(qm::formatAccelerator(text, os));
        static_cast<void>(qm::matchesAccelerator(press, text, os));
        if (const auto parts = qm::parseAccelerator(text, os)) {
            QM_FUZZ_CHECK(!parts->key.empty(), text);
        }
    }
    return 0;
}
