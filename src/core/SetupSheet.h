#pragma once
// What the printer core needs of the setup property sheet; the platform supplies the rest.
class CPropertySheet {
public:
    virtual ~CPropertySheet() = default;
    virtual void ActivateFirstPage() = 0;
};
