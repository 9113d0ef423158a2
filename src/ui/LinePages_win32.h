#pragma once
// "Nagłówek" and "Stopka": the extra receipt lines, with "Wstaw zmienną..." for the
// host's variables and "Wyślij" for models that keep the lines in the printer; the
// Elzab footer, whose lines begin with a type character.
#include "config/ModelCaps.h"
#include "config/PageFactory.h"
#include "config/ParamRecord.h"
#include "ui/SheetPage_win32.h"

class CAddLines : public CPropertyPage, public CSheetPage {
public:
    struct Switches {
        uint32_t insertVariables;  // the feature bit of each, 0 for never
        uint32_t sendFooter;
        uint32_t sendHeader;
        uint32_t documentNumber;
    };
    CAddLines(int templateId, const char* helpName, ParamRecord& record, const ModelCaps& caps, CString* lines,
              int32_t lineCount, const Switches& switches);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnApply() override;
    // The text of line i as the page shows it, and back.
    virtual void LoadLine(int32_t i);
    virtual void StoreLine(int32_t i);
    bool Has(uint32_t feature) const { return feature != 0 && (m_caps.Features & feature) != 0; }
    int LineId(int32_t i) const;

    ParamRecord& m_record;
    const ModelCaps& m_caps;
    CString* m_lines;
    int32_t m_lineCount;

private:
    void InsertVariable();
    bool IsLineId(int id) const;

    Switches m_switches;
    int m_lastFocus = 0;
};

std::unique_ptr<CPropertyPage> MakeHeaderPage(ParamRecord& record, const ModelCaps& caps);
std::unique_ptr<CPropertyPage> MakeFooterPage(ParamRecord& record, const ModelCaps& caps);
std::unique_ptr<CPropertyPage> MakeElzabFooterPage(ParamRecord& record, const ModelCaps& caps);
