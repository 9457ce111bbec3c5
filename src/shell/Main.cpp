// Program entry: replaced by the real one with the form.
int main() { return 0; }
