#include "users/FinPrograma.h"

#include <cstdio>
#include <cstdlib>

namespace teclavia {

void TerminarPrograma()
{
    // The settings file was saved and synced just before the login; the
    // window's close handler would save it again, so it must not run.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace teclavia
