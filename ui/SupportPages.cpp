#include "SupportPages.h"
