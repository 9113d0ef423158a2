/*
 * Replaces the setup dialog's property pages, page factory and sheet with window-free objects.
 * Each of them records every event as a text line in one SetupLog, so tests can assert the order
 * of creation, addition, removal and destruction. The factory makes the pages and keeps the record
 * and capability set it was last given. The sheet keeps the page pointers it was handed in a
 * vector, and logs any removal of a page it never held. Each page carries its name through
 * PageTag, and PageName recovers it by dynamic_cast.
 */
#pragma once
// Setup pages without windows: each page has a name and writes what happens to it
// (made, added, removed, destroyed) into one shared log.
#include <algorithm>
#include <memory>
#include <vector>

#include "config/PageFactory.h"
#include "core/SetupSheet.h"

struct SetupLog {
    std::vector<CString> events;
    void Add(const CString& event) { events.push_back(event); }
    // The events that start with prefix, in order.
    std::vector<CString> With(const CString& prefix) const
    {
        std::vector<CString> found;
        for (const CString& e : events)
            if (e.compare(0, prefix.size(), prefix) == 0)
                found.push_back(e);
        return found;
    }
};

// Keeps a reference to the log, so the log must outlive every page. The destructor's entry is what
// lets a test see when the page's owner freed it.
struct PageTag {
    PageTag(const CString& pageName, SetupLog& pageLog) : name(pageName), log(pageLog) {}
    virtual ~PageTag() { log.Add("destroy " + name); }
    CString name;
    SetupLog& log;
};

// A page that is not a PageTag, and also a null pointer, reads as "?".
inline CString PageName(CPropertyPage* page)
{
    auto* tag = dynamic_cast<PageTag*>(page);
    return tag ? tag->name : CString("?");
}

class FakePage : public CPropertyPage, public PageTag {
public:
    using PageTag::PageTag;
};

// Tests play the user by setting chosen.
class FakeValuePage : public CValuePage, public PageTag {
public:
    using PageTag::PageTag;
    // Stores the value the code under test set and resets the user's choice to it, so a page the
    // test never touches returns exactly what it was given.
    void SetValue(const CString& v) override { value = chosen = v; }
    CString GetValue() override { return chosen; }
    void SetList(const CStringList& values) override { list = values; }
    CString value, chosen;
    CStringList list;
};

// Makes every page; the record and capability record each page got are kept.
class FakePageFactory : public IPageFactory {
public:
    explicit FakePageFactory(SetupLog& log) : m_log(log) {}

    // Each new page of the same kind overwrites its pointer, and nothing clears the pointer when
    // that page is destroyed.
    FakeValuePage* cashDesk = nullptr;  // the last ones made, while they live
    FakeValuePage* port = nullptr;
    // Header, footer and value pages all overwrite record, so it holds the record of whichever of
    // those pages was made last.
    ParamRecord* record = nullptr;
    const ModelCaps* caps = nullptr;

    std::unique_ptr<CPropertyPage> CreateFunctionsPage(const ModelCaps& c) override { return Page("functions", c); }
    std::unique_ptr<CPropertyPage> CreateFunctions2Page(const ModelCaps& c) override { return Page("functions2", c); }
    std::unique_ptr<CValuePage> CreateCashDeskPage(ParamRecord& r, const ModelCaps& c) override
    {
        return ValuePage("cashdesk", r, c, cashDesk);
    }
    std::unique_ptr<CPropertyPage> CreateHeaderPage(ParamRecord& r, const ModelCaps& c) override
    {
        record = &r;
        return Page("header", c);
    }
    std::unique_ptr<CPropertyPage> CreateFooterPage(ParamRecord& r, const ModelCaps& c) override
    {
        record = &r;
        return Page("footer", c);
    }
    std::unique_ptr<CPropertyPage> CreateElzabFooterPage(ParamRecord& r, const ModelCaps& c) override
    {
        record = &r;
        return Page("elzabfooter", c);
    }
    std::unique_ptr<CValuePage> CreatePortPage(ParamRecord& r, const ModelCaps& c) override
    {
        return ValuePage("port", r, c, port);
    }

private:
    std::unique_ptr<CPropertyPage> Page(const CString& name, const ModelCaps& c)
    {
        caps = &c;
        m_log.Add("create " + name);
        return std::make_unique<FakePage>(name, m_log);
    }
    // keep is set before the unique_ptr is returned, so the test's pointer refers to the very page
    // the caller now owns.
    std::unique_ptr<CValuePage> ValuePage(const CString& name, ParamRecord& r, const ModelCaps& c, FakeValuePage*& keep)
    {
        record = &r;
        caps = &c;
        m_log.Add("create " + name);
        auto page = std::make_unique<FakeValuePage>(name, m_log);
        keep = page.get();
        return page;
    }

    SetupLog& m_log;
};

// A sheet that logs pages coming and going, and a removal of a page it does not hold.
template <class Sheet>
class FakeSheetOf : public Sheet {
public:
    explicit FakeSheetOf(SetupLog& log) : m_log(log) {}
    // Pointers in the order they were added. The sheet does not own these pages.
    std::vector<CPropertyPage*> pages;

    void ActivateFirstPage() override { m_log.Add("activate first"); }
    void AddPage(CPropertyPage* page) override
    {
        m_log.Add("add " + PageName(page));
        pages.push_back(page);
    }
    void RemovePage(CPropertyPage* page) override
    {
        m_log.Add("remove " + PageName(page));
        // Only the first matching pointer is erased, so a page added twice needs two removals
        // before it leaves the vector.
        auto it = std::find(pages.begin(), pages.end(), page);
        if (it == pages.end())
            m_log.Add("remove of a page not on the sheet");
        else
            pages.erase(it);
    }

protected:
    // Derived sheets use this member to log their own events into the same log.
    SetupLog& m_log;
};

using FakeSheet = FakeSheetOf<CPropertySheet>;
