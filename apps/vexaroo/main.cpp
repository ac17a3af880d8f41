#include <cstdio>

int main() {
    std::puts("vexaroo");
    return 0;
}
