/*
 * Pulls the simulated cable at a chosen command, either before it, so it is not carried out, or
 * after it, so its reply is lost.
 */
#include "sim/elzab/ElzabFaults.h"

bool ElzabFaults::UnplugBefore(char command)
{
    bool afterIt = false;
    if (!m_cuts.TakeEqual(command, &afterIt))
        return false;
    m_cutAfterThis = afterIt;
    if (!afterIt)
        Unplug();
    return !afterIt;
}

bool ElzabFaults::UnplugAfterRequest()
{
    if (m_cutAfterThis)
        Unplug();
    m_cutAfterThis = false;
    return LineFaults::UnplugAfterRequest();
}
