// The message for a failed write of a result file.
#pragma once

#include <cstdint>

namespace files {

// Error numbers the callers pass: a file held open by another program, and a file dialog the user cancelled.
inline constexpr int16_t ErrPermissionDenied = 70;
inline constexpr int16_t ErrDialogCancelled = 32755;

// Shows "File Write Error" (OK button, no icon, the application's title) for any failure number; 0 (no
// failure) and a cancelled dialog show nothing. The second argument is not read.
void FileWriteErrMsg(int16_t ErrNo, int16_t = 0);

} // namespace files
