// A program of the game's layer and those below it, and nothing above: it links only while no code of the game calls
// into its screens. It is built, never run.
int main() {
    return 0;
}
