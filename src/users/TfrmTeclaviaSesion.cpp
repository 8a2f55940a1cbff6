// The login of the logout command.
#include "app/TfrmTeclavia.h"

namespace teclavia {

void TfrmTeclavia::IniciarSesion()
{
}

} // namespace teclavia
