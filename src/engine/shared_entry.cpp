// The shared library holds the whole engine; its C entry is defined in entry.cpp.
