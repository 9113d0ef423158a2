#pragma once
// The questions a driver puts to the user. Windows answers with dialogs, tests with
// scripted replies, the Linux host on its terminal.
#include "core/Types.h"

class IUserInteraction {
public:
    virtual ~IUserInteraction() = default;
    // The name-shortening dialog: true when the user accepts newName for oldName.
    virtual bool ConfirmShortName(WindowHandle owner, const CString& oldName, const CString& newName) = 0;
};

// The interaction in use; one that declines every question unless another is installed.
IUserInteraction& TheUserInteraction();
void SetUserInteraction(IUserInteraction* interaction);  // not owned; null restores the default
