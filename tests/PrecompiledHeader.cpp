// The one file of the object library that makes the test suites' shared precompiled header
// (see tests/CMakeLists.txt); it holds no code.
