/*
 * Makes a uniquely named temporary folder with three subfolders and deletes the whole tree on
 * destruction. The constructor sets root_, from which the other methods build their paths.
 * Environment() hands the XDG variables to a child process, while Export() changes this process,
 * so it must run before code here reads them.
 */
#include "tools/private_folders/private_folders.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

PrivateFolders::PrivateFolders() {
  std::error_code error;
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "vandrelisk-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a folder in " + base.string());
  root_ = pattern;
  for (const std::string& folder : {ConfigHome(), StateHome(), DataHome()}) {
    if (!std::filesystem::create_directory(folder, error)) {
      throw std::runtime_error("cannot make the folder " + folder);
    }
  }
}

PrivateFolders::~PrivateFolders() {
  std::error_code error;
  // A test may have left a folder it may not read or write; give them back to the owner first.
  for (auto entry = std::filesystem::recursive_directory_iterator(
           root_, std::filesystem::directory_options::skip_permission_denied, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    // Rights are added before increment, which is when the iterator enters the folder. Symlinks
    // are skipped because permissions() follows them and could change a target outside the tree.
    if (entry->is_directory(error) && !entry->is_symlink(error)) {
      std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
  }
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               error);
  std::filesystem::remove_all(root_, error);
}

std::vector<std::string> PrivateFolders::Environment() const {
  return {"XDG_CONFIG_HOME=" + ConfigHome(), "XDG_STATE_HOME=" + StateHome(), "XDG_DATA_HOME=" + DataHome()};
}

void PrivateFolders::Export() const {
  setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
  setenv("XDG_STATE_HOME", StateHome().c_str(), 1);
  setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
}

void UsePrivateFolders() {
  static const PrivateFolders folders;
  // The static initialiser runs Export() on the first call only.
  static const bool exported = (folders.Export(), true);
  (void)exported;
}
