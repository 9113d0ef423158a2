/*
 * Checks the short-name question: the fixed sentence comes first, then the old and the new name
 * each on its own line, compared after the CP1250 result is turned into UTF-8.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Cp1250Utf8.h"
#include "ui/UiTexts.h"

namespace {

TEST(UiTexts, ShortNameQuestionNamesBoth)
{
    const std::string text = Utf8FromCp1250(ShortNameQuestion("Bardzo d\xB3uga nazwa", "Bardzo d\xB3ug3f"));
    EXPECT_EQ(0u, text.find("Ponieważ wprowadzona przez Ciebie nazwa ma więcej znaków niż akceptuje drukarka, "
                            "została ona srócona. Czy akceptujesz nową nazwę?"));
    EXPECT_NE(std::string::npos, text.find("\nStara nazwa: Bardzo długa nazwa\n"));
    EXPECT_NE(std::string::npos, text.find("\nNowa nazwa : Bardzo dług3f"));
    // The fixed wording holds no 'x', so counting 200 of the 300 shows that the quoted old name is
    // cut.
    const CString question = ShortNameQuestion(CString(300, 'x'), "y");
    EXPECT_EQ(200, std::count(question.begin(), question.end(), 'x'));
}

}  // namespace
