#include "ThreadFormulas.h"
