// The file error lives with the writer that raises most of them.
#pragma once

#include "common/ErrorFichero.h"
