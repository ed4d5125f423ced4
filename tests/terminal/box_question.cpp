// Exits with the number of the button that was pressed, or with 9.
#include "terminal/message_box.h"

int main() {
    const tellurin::terminal::MessageBox box{"Question", "Go \x1B on?", {"~Yes", "~No"}};
    return static_cast<int>(tellurin::terminal::show_message_box(box).value_or(9));
}
