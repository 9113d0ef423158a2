#include "config/ElzabParams.h"

// The Elzab footer page is shown whatever the line count says.
std::unique_ptr<CPropertyPage> CElzabParams::CreateFooterPage()
{
    return ThePageFactory().CreateElzabFooterPage(Record(), Caps());
}
