// Folders of a test run's own for everything the game keeps: the settings, the game in progress and
// the record of games. A run that uses them never reads the developer's files and leaves nothing
// behind.
#pragma once

#include <string>
#include <vector>

class PrivateFolders {
 public:
  // Makes a fresh, empty folder under the system's temporary folder with three empty folders in
  // it, one for each kind of file; throws when it cannot.
  PrivateFolders();
  // Removes the folder and everything in it.
  ~PrivateFolders();
  PrivateFolders(const PrivateFolders&) = delete;
  PrivateFolders& operator=(const PrivateFolders&) = delete;

  const std::string& Root() const { return root_; }
  std::string ConfigHome() const { return root_ + "/config"; }
  std::string StateHome() const { return root_ + "/state"; }
  std::string DataHome() const { return root_ + "/data"; }
  // "XDG_CONFIG_HOME=...", "XDG_STATE_HOME=..." and "XDG_DATA_HOME=...", for a child's environment.
  std::vector<std::string> Environment() const;
  // Sets the three variables in this process's own environment.
  void Export() const;

 private:
  std::string root_;
};

// Points this process's three variables at private folders for the rest of its run; the folders
// are removed when the process ends. Calling it again changes nothing.
void UsePrivateFolders();
