#pragma once

/// Marks a member that the shared library exports. Everything else is hidden.
#define PRORES_EXPORT __attribute__((visibility("default")))
