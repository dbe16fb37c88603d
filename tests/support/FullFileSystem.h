// A full disk for a test, made in a child process (support/ChildProcess.h): a small empty file system mounted
// on a folder in a mount namespace of that process only, then filled to the last byte.
#pragma once

#include <string>

namespace testsupport {

// Mounts a small empty file system on `folder` in a mount namespace of this (child) process; an empty text,
// or why it cannot.
std::string mountSmallFileSystem(const std::string& folder);

// Fills the file system that holds `folder` to the last byte, with a file named "filler".
void fillUp(const std::string& folder);

} // namespace testsupport
