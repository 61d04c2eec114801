// Plain files, read and written so that no file can hurt the program or another file: reads
// refuse anything that is not a regular file of a bounded size (a folder, a device, a pipe, a
// link to /dev/zero), and every whole-file write goes through a temporary file in the same folder
// that is flushed to the disk and renamed over the old one, so a file is always either the old one
// or the new one, never torn.
#pragma once

#include <cstddef>
#include <string>

enum class ReadStatus {
  Read,        // `text` holds the whole file
  Missing,     // there is no file of that name
  NotAFile,    // a folder, a device, a pipe or a socket
  TooLarge,    // larger than the limit
  Unreadable,  // it exists but cannot be opened or read
};

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string text;
  std::string error;  // what went wrong, in words, for all but Read and Missing
};

// Reads the file at `path`, following links, if it is a regular file of at most `maxBytes`.
FileRead ReadWholeFile(const std::string& path, std::size_t maxBytes);

// Makes the folder and the folders above it that are missing (each new one private to the user).
// False, with the reason in `error`, when it cannot.
bool MakeFolders(const std::string& path, std::string& error);

// Replaces the file at `path` (or a link of that name, never the file it points to) by `text`:
// written to a temporary file in the same folder, flushed, then renamed over it.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);

// Adds `text` at the end of the regular file at `path` (made when missing), in one write, and
// flushes it. Refuses a link or anything but a regular file.
bool AppendToFile(const std::string& path, const std::string& text, std::string& error);

// Renames `path` to `newPath`, replacing a file of that name; false when it cannot.
bool MoveFileAside(const std::string& path, const std::string& newPath, std::string& error);

// Whether anything (a file, a folder, a link, even a dangling one) has that name.
bool FileExists(const std::string& path);

// Removes the file (or link) at `path`; true when it is gone, or was not there.
bool RemoveFile(const std::string& path, std::string& error);

// The folder part of a path: everything before the last '/', or "." when there is none.
std::string FolderOf(const std::string& path);

// The base folder an XDG variable names ("XDG_CONFIG_HOME" and the like), or `underHome` inside the
// home folder when the variable is unset, empty or not an absolute path; "" when there is no home
// folder either.
std::string XdgBaseFolder(const char* variable, const char* underHome);
