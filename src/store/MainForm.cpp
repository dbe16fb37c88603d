#include "store/MainForm.h"

#include <stdexcept>

namespace store {

namespace {
MainForm* installedForm = nullptr;
}

MainForm& mainForm()
{
    if (!installedForm)
        throw std::logic_error("no main window installed");
    return *installedForm;
}

void setMainForm(MainForm* form)
{
    installedForm = form;
}

} // namespace store
