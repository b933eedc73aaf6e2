/*
 * What the Quarn shared library exports. The library is built with hidden symbol visibility, so
 * only the declarations marked QUARN_EXPORT are seen from outside it: the C entry (quarn.h) and
 * the C++ entry (run.hpp). A program that links the engine statically defines QUARN_STATIC
 * (the build does so for its own tools and tests); on Windows the mark then stays empty.
 */
#ifndef QUARN_EXPORT_H
#define QUARN_EXPORT_H

#if defined(_WIN32)
#if defined(QUARN_BUILDING_LIBRARY)
#define QUARN_EXPORT __declspec(dllexport)
#elif defined(QUARN_STATIC)
#define QUARN_EXPORT
#else
#define QUARN_EXPORT __declspec(dllimport)
#endif
#else
#define QUARN_EXPORT __attribute__((visibility("default")))
#endif

/* The C entries never let an exception out; C++ callers see them as noexcept. */
#ifdef __cplusplus
#define QUARN_NOEXCEPT noexcept
#else
#define QUARN_NOEXCEPT
#endif

#endif /* QUARN_EXPORT_H */
