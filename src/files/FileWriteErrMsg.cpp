#include "files/FileWriteErrMsg.h"

#include "files/FileIo.h"

namespace files {

// Every failure is reported, not only a permission failure: a missing folder or a full disk would otherwise
// lose the result without a word.
void FileWriteErrMsg(int16_t ErrNo, int16_t)
{
    if (ErrNo == 0 || ErrNo == ErrDialogCancelled)
        return;
    ShowFileMessage("File Write Error");
}

} // namespace files
