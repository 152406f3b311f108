// Placeholder until the host lands; replace it then.
int main() { return 0; }
