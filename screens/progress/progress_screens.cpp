// The progress screens' files are added family by family.
