/*
 * Holds the process-wide port factory, which defaults to the serial port so tests can swap it;
 * setting null restores the default.
 */
#include "port/IAbstractPort.h"
#include "port/SerialPort.h"

namespace {

PortCreator g_portCreator = &CreateSerialPort;

}  // namespace

IAbstractPort* CreateSerialPort(const char* name, const char* settings, YesNo* ok)
{
    return new CSerialPort(name, settings, ok);
}

PortCreator ThePortCreator() { return g_portCreator; }

void SetPortCreator(PortCreator creator) { g_portCreator = creator ? creator : &CreateSerialPort; }
