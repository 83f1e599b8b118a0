// The start-up benchmark's baseline: an empty C++ program that writes one
// line through the C++ library, as the command-line tool does.
#include <iostream>

int main() { std::cout << "empty\n"; }
