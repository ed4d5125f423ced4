// The starter of a dialog: dwlstart [NAME.CNF] [/A:APPLICATION] [SELECTION.TYP [PARAMETER]...]
#include <tellurin/panelrt.h>

#include "host/environment.h"

int main() {
    if (!tellurin::host::variable("COMSPEC")) tellurin::host::set_variable("COMSPEC", "DWLCMD.EXE");
    return _DWLCINI1();
}
