// Placeholder until the host lands; delete it then.
