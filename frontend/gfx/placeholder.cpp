// Placeholder until the drawing list lands; delete it then.
