// Holder of the shared precompiled Qt headers; it has no code of its own.
