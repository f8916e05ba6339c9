/*
 * Builds the path of one value's file and creates its folder. Records are grouped into folders of
 * folderFileCount, and a non-positive count takes 1000, so with 1000 record 12345 goes to
 * folderRoot/00000012/00012345.<column>.blob.
 */
#include "engine/BlobUnload.h"

#include "platform/Files.h"

#include <cstdio>

namespace tabvane {
namespace {
std::string EightDigits(long long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%08lld", value);
    return text;
}
}  // namespace

std::string BlobUnloadSettings::FileFor(int recordIndex, const std::string& columnName) const {
    const int perFolder = folderFileCount > 0 ? folderFileCount : 1000;
    const std::string folder = folderRoot + "/" + EightDigits(recordIndex / perFolder);
    ForceFolders(folder);
    return folder + "/" + EightDigits(recordIndex) + "." + columnName + ".blob";
}

}  // namespace tabvane
