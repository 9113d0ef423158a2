#pragma once
// The setup property sheet and its pages as the printer core sees them; the platform
// supplies the windows.

// A page of the setup sheet. Whoever creates a page owns it; the sheet only shows it.
class CPropertyPage {
public:
    CPropertyPage() = default;
    CPropertyPage(const CPropertyPage&) = delete;
    CPropertyPage& operator=(const CPropertyPage&) = delete;
    virtual ~CPropertyPage() = default;
};

class CPropertySheet {
public:
    virtual ~CPropertySheet() = default;
    virtual void ActivateFirstPage() = 0;
    // The page is not owned; it must be removed before it is destroyed.
    virtual void AddPage(CPropertyPage* page) = 0;
    virtual void RemovePage(CPropertyPage* page) = 0;
};
