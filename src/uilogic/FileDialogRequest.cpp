/*
 * Adds a default extension to a chosen file name and turns the pipe-separated filter form into
 * Qt's ";;"-joined form.
 */
#include "uilogic/FileDialogRequest.h"

#include "log/StringHelpers.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace tabvane {

std::string WithDefaultExtension(const std::string& fileName, const std::string& defaultExt) {
    // The name is returned unchanged when there is no default, when its file-name part is empty,
    // or when it already has an extension.
    if (defaultExt.empty() || ExtractFileName(fileName).empty() || !ExtractFileExt(fileName).empty()) return fileName;
    return fileName + "." + defaultExt;
}

std::string QtFileFilter(const std::string& filter) {
    const std::vector<std::string> parts = SplitText(filter, "|");
    std::vector<std::string> filters;
    // Reads description/pattern pairs; a final description without a pattern is dropped. Example:
    // "A|*.a;*.b" has its pattern rewritten to "*.a *.b" and gives "A (*.a *.b)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string& description = parts[i];
        const std::string pattern = ReplaceAll(parts[i + 1], ";", " ");  // Qt separates patterns by blanks
        const bool showsPattern = description.find("(" + pattern + ")") != std::string::npos;
        filters.push_back(showsPattern ? description : description + " (" + pattern + ")");
    }
    return JoinText(filters, ";;");
}

}  // namespace tabvane
