// The one file of the program that makes the test suites' shared precompiled header (see
// tests/CMakeLists.txt); its main is GoogleTest's, and it holds no tests.
