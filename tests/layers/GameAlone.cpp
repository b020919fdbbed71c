// Links every object of the game library without the app. It only has to link; it never runs.
int main() { return 0; }
