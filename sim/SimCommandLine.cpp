/*
 * Walks the arguments once, taking the host's own options and passing the rest to the family's
 * takers. A repeated option keeps its last value, except --fail, whose values collect in order.
 */
#include "sim/SimCommandLine.h"

#include "sim/FaultText.h"

bool ParseSimArguments(const std::vector<std::string>& arguments, SimHostSettings* settings,
                       const SimFlagTaker& takeFlag, const SimValueTaker& takeValue, std::string* error)
{
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--ctty") {
            settings->claimTerminal = true;
            continue;
        }
        // The flag taker is asked before a value is demanded, so a family flag can stand last. An
        // empty flag taker is skipped.
        if (takeFlag && takeFlag(option))
            continue;
        if (i + 1 >= arguments.size())
            return Refuse(option, "unknown option, or its value is missing", error);
        const std::string& value = arguments[++i];
        if (option == "--link")
            settings->link = value;
        else if (option == "--log")
            settings->logFile = value;
        else if (option == "--roll")
            settings->rollFile = value;
        else if (option == "--fail")
            settings->faults.push_back(value);
        else if (!takeValue(option, value, error))
            return false;
    }
    return true;
}
