// A program of one layer and those below it, and nothing above: it links only while no code of the layer calls up
// into another. It is built, never run.
int main() {
    return 0;
}
