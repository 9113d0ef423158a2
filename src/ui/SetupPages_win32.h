#pragma once
// The driver's pages of the setup sheet: "Raporty", "Funkcje", "Ustawienia" and "Port".
// What each shows or enables comes from the model's capability record.
#include "config/ModelCaps.h"
#include "config/PageFactory.h"
#include "config/ParamRecord.h"
#include "ui/SheetPage_win32.h"

// A page whose buttons only post their messages to the sheet.
class CButtonPage : public CPropertyPage, public CSheetPage {
public:
    struct Button {
        int id;
        uint32_t feature;  // 0: always
        UINT message;
    };
    CButtonPage(int templateId, const char* helpName, const ModelCaps& caps, const Button* buttons, int count,
                bool hideMissing);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    const ModelCaps& m_caps;
    const Button* m_buttons;
    int m_count;
    bool m_hideMissing;  // else disabled
};

std::unique_ptr<CPropertyPage> MakeReportsPage(const ModelCaps& caps);
std::unique_ptr<CPropertyPage> MakeFunctionsPage(const ModelCaps& caps);

// A page editing one text chosen from a combo box.
class CComboValuePage : public CValuePage, public CSheetPage {
public:
    CComboValuePage(int templateId, const char* helpName, int comboId, ParamRecord& record, const ModelCaps& caps);
    void SetValue(const CString& value) override { m_value = value; }
    CString GetValue() override { return m_value; }
    void SetList(const CStringList& values) override;

protected:
    void FillList();
    // Selects the stored value; a value the list lacks is added, so it is still shown.
    void SelectValue();
    bool OnComboCommand(int id, int code);
    bool Has(uint32_t feature) const { return (m_caps.Features & feature) != 0; }

    ParamRecord& m_record;
    const ModelCaps& m_caps;

private:
    int m_comboId;
    CString m_value;
    CStringList m_list;
};

class CCashDesk : public CComboValuePage {
public:
    CCashDesk(ParamRecord& record, const ModelCaps& caps, bool marginOption);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnApply() override;

private:
    bool m_marginOption;
    bool m_onLine = false;
};

class CPortPage : public CComboValuePage {
public:
    CPortPage(ParamRecord& record, const ModelCaps& caps);

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnApply() override;
};
