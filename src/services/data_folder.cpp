#include "services/data_folder.hpp"

#include <filesystem>

#include "engine/prefs/prefs_location.hpp"

namespace vexaroo {

// The preference file sits directly in the data folder, so the two can never disagree.
std::string DataFolderFromEnvironment() {
    return std::filesystem::path(engine::PrefsPathFromEnvironment()).parent_path().string();
}

}  // namespace vexaroo
