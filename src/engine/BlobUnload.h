#pragma once

#include <string>

namespace tabvane {

// Where a reader saves large binary values when they go to files of their
// own instead of into the record: FolderRoot/<8-digit record / count>/
// <8-digit record>.<column>.blob. No session of this product asks for it,
// so binary large objects normally travel inside the record.
struct BlobUnloadSettings {
    bool toSeparateFile = false;
    std::string folderRoot;
    int folderFileCount = 1000;

    // The file of a value; the folders are created when missing.
    std::string FileFor(int recordIndex, const std::string& columnName) const;
};

}  // namespace tabvane
