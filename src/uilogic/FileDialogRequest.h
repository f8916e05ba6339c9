#pragma once

#include <string>

namespace tabvane {

// What a file dialog is shown with. The filter is a list of
// "Description (*.ext)|*.ext" pairs joined by "|"; defaultExt (without the
// dot) is appended to a name chosen without an extension.
struct FileDialogRequest {
    std::string caption;
    std::string filter;
    std::string defaultExt;
    std::string fileName;  // the name proposed, may be empty
};

// The name with "." + defaultExt appended when its file-name part has no
// extension (and defaultExt is not empty).
std::string WithDefaultExtension(const std::string& fileName, const std::string& defaultExt);

// The filter in Qt's form: the descriptions joined by ";;" ("Sql File
// (*.sql)|*.sql" gives "Sql File (*.sql)"). A description that does not
// show its pattern gets it appended in parentheses.
std::string QtFileFilter(const std::string& filter);

}  // namespace tabvane
